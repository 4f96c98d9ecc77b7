// Which addresses the game hands to the system browser: web addresses, and file addresses
// of its own pages only; everything else is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class OpenURLTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folders; the
    // removal below clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("embervale-openurl-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "pages" / "img");
    fs::create_directories(root / "elsewhere");
    Touch(root / "pages" / "index.html");
    Touch(root / "pages" / "two words.html");
    Touch(root / "pages" / "img" / "hero.png");
    Touch(root / "elsewhere" / "secret.html");
    // The link sits inside the allowed folder and its target is an existing .html file, so only
    // where it leads can be the ground for refusing it.
    fs::create_symlink(root / "elsewhere" / "secret.html", root / "pages" / "link.html");
    eng::Application::AllowLocalPages((root / "pages").string());
  }
  void TearDown() override {
    // The allowed folder is held by Application, not by the fixture, and would otherwise outlast
    // the test and name a deleted folder.
    eng::Application::AllowLocalPages("");
    fs::remove_all(root);
    EngineFixture::TearDown();
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "<html></html>\n"; }
  // Only the folder goes through FileURL. The rest is added as it stands, so a case can carry its
  // own escapes, dots, query or fragment.
  std::string Page(const std::string& rest) const {
    return eng::Application::FileURL((root / "pages").string()) + rest;
  }
  fs::path root;
};

TEST_F(OpenURLTest, WebAddressesAndTheGamesOwnPagesAreOpenedNothingElse) {
  // The pairs show where the border runs. "/img/../index.html" climbs but stays inside the folder,
  // while "/../elsewhere/secret.html" leaves it, also when the dots are written as %2e. hero.png
  // exists inside the folder and is still refused, so being there is not enough. A fragment is
  // accepted, a query is not.
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://example.org/embervale", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {Page("/index.html"), true},
      {Page("/index.html#heroes"), true},
      {Page("/two%20words.html"), true},
      {Page("/img/../index.html"), true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"mailto:someone@example.org", false},
      {"/etc/passwd", false},
      {"file:///etc/passwd", false},
      {"file://etc/passwd", false},
      {Page("/../elsewhere/secret.html"), false},
      {Page("/%2e%2e/elsewhere/secret.html"), false},
      {Page("/link.html"), false},  // a link that leads out of the folder
      {Page("/img/hero.png"), false},
      {Page("/missing.html"), false},
      {Page("/index.html?x=1"), false},
      {Page("/index%00.html"), false},
      {Page("/index%zz.html"), false},
      {"https://example.org/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why = eng::Application::CheckURL(c.url);
    // An empty reason means the address is accepted. This also makes sure that a refused one has a
    // reason, since searching for an empty text below would match any message.
    EXPECT_EQ(why.empty(), c.opened) << why;
    // Cleared for each case so that the count of exactly one warning, and the last message, belong
    // to this address.
    logs.clear();
    // No window in tests: an accepted address is only logged, never handed to a browser.
    EXPECT_EQ(eng::Application::OpenURL(c.url), c.opened);
    if (c.opened) {
      ASSERT_FALSE(logs.empty());
      EXPECT_EQ(logs.back().message, "Would open " + c.url + " (no window)");
    } else {
      ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
      EXPECT_NE(logs.back().message.find(why), std::string::npos);
    }
  }
}

TEST_F(OpenURLTest, WithoutAFolderOfPagesNoFileAddressIsOpened) {
  eng::Application::AllowLocalPages("");
  // The page itself still exists on disk; only the permission for its folder has gone, while web
  // addresses do not depend on it.
  EXPECT_FALSE(eng::Application::CheckURL(Page("/index.html")).empty());
  EXPECT_TRUE(eng::Application::CheckURL("https://example.org").empty());
}

TEST_F(OpenURLTest, FileAddressesEncodeEverythingButPlainCharacters) {
  // Characters outside ASCII are escaped byte by byte in UTF-8: this one has three bytes, E9 A1
  // B5. Slashes stay, as they separate the parts of the path.
  EXPECT_EQ(eng::Application::FileURL("/a b/页.html"), "file:///a%20b/%E9%A1%B5.html");
  EXPECT_EQ(eng::Application::FileURL("/x/A-z_0.9~/y"), "file:///x/A-z_0.9~/y");
  // Left bare, '?' and '#' would start a query or a fragment and '%' an escape, so the address
  // would name another file.
  EXPECT_EQ(eng::Application::FileURL("/q?#%"), "file:///q%3F%23%25");
}

}  // namespace
