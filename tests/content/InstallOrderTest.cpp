#include <gtest/gtest.h>

#include <string>

#include "content/Registry.h"

namespace {

// A registrar or scene part missing from the table would run after all the others, and an
// entry left behind by a removed one hides where the order really comes from.
TEST(InstallOrderTest, TheTableNamesEveryRegistrationAndNothingElse) {
  for (const std::string& line : content::InstallOrderMismatches()) ADD_FAILURE() << line;
}

}  // namespace
