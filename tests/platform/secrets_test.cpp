#include "platform/secrets.h"

#include <gmock/gmock.h>

#include "platform/digest.h"
#include "platform/system.h"

namespace velmar::test {
namespace {

TEST(Secrets, OnlyTheSameUserRevealsAProtectedValue) {
    const TemporaryFolder user;
    setenv("XDG_STATE_HOME", user.path().c_str(), 1);
    const std::string stored = protect("รหัส, pass");

    EXPECT_THAT(stored, testing::MatchesRegex("[{]protected[}][A-Za-z0-9+/=]+"));
    EXPECT_NE(protect("รหัส, pass"), stored);
    EXPECT_EQ(reveal(stored), "รหัส, pass");
    EXPECT_EQ(reveal(protect("")), "");
    EXPECT_EQ(reveal("in clear"), "in clear");
    EXPECT_EQ(reveal(stored.substr(0, stored.size() - 4)), std::nullopt);
    EXPECT_EQ(status(system_drive() / "secret.key").permissions(), std::filesystem::perms(0600));

    setenv("XDG_STATE_HOME", (user / "other").c_str(), 1);
    protect("makes another key");
    EXPECT_EQ(reveal(stored), std::nullopt);
    unsetenv("XDG_STATE_HOME");
}

TEST(Digest, IsSha1InLowerCase) {
    EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
}  // namespace velmar::test
