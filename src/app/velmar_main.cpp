/*
 * Starts the application with the main menu and no further screen.
 */
#include "app/application.h"

int main(int /*argc*/, char** argv) {
    return velmar::app::run(argv[0]);
}
