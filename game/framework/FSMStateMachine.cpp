/*
 * Produces the readable class names used in the state machine's log messages.
 */
#include "game/framework/FSMStateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace GD::FSM {

std::string ShortClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces of the class itself, not those inside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // In "A::B<C::D>" start becomes 3 after "A::"; the inner "::" sits at depth 1 and is ignored,
    // leaving "B<C::D>".
    if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
  }
  return name.substr(start);
}

}  // namespace GD::FSM
