/*
 * Boils a dump of the game down to one number: the JSON is first encoded into a byte string, and
 * that string is hashed. Current asks the driver for the dump, Of encodes and hashes it, and Text
 * formats the result. Replays store that text, so any change to the encoding or to the sections
 * makes old recordings fail their check.
 */
#include "game/replay/StateHash.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/app/Driver.h"

namespace game {
namespace {

// The bytes a value contributes: a type tag, then its contents; containers carry their size.
void Encode(const nlohmann::json& j, std::string& out);

// Writes the lowest byte first by shifting, whatever the machine's own order: 258 becomes 2, 1 and
// six zeros.
void Put(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void Encode(const nlohmann::json& j, std::string& out) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      out += 'n';
      break;
    case nlohmann::json::value_t::boolean:
      out += j.get<bool>() ? 'T' : 'F';
      break;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      out += 'i';
      // A non-negative number gives the same bytes whether the JSON holds it as signed or
      // unsigned.
      Put(out, j.is_number_unsigned() ? j.get<uint64_t>() : static_cast<uint64_t>(j.get<int64_t>()));
      break;
    case nlohmann::json::value_t::number_float: {
      // The game's numbers are floats; the dump widens them exactly, so this gets them back.
      float f = static_cast<float>(j.get<double>());
      // Both zeros compare equal, so this replaces either with plus zero; the next line likewise
      // gives all NaNs one bit pattern.
      if (f == 0) f = 0;  // minus zero
      if (std::isnan(f)) f = std::numeric_limits<float>::quiet_NaN();
      out += 'f';
      Put(out, std::bit_cast<uint32_t>(f));
      break;
    }
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      out += 's';
      // The length keeps neighbours apart: without it, "ab" then "c" could run together like "a"
      // then "bc".
      Put(out, s.size());
      out += s;
      break;
    }
    case nlohmann::json::value_t::array:
      out += 'a';
      Put(out, j.size());
      for (const auto& e : j) Encode(e, out);
      break;
    case nlohmann::json::value_t::object:
      // nlohmann's objects keep their keys sorted, so this is name order.
      out += 'o';
      Put(out, j.size());
      for (const auto& [key, value] : j.items()) {
        Put(out, key.size());
        out += key;
        Encode(value, out);
      }
      break;
    case nlohmann::json::value_t::binary:
      out += 'b';
      break;
  }
}

// A list of objects in the order of their encodings.
std::string EncodeUnordered(const nlohmann::json& list) {
  std::vector<std::string> items;
  for (const auto& e : list) {
    std::string one;
    Encode(e, one);
    items.push_back(std::move(one));
  }
  // Sorting drops the place in the list but keeps duplicates, so two identical enemies still
  // differ from one.
  std::sort(items.begin(), items.end());
  std::string out = "a";
  Put(out, items.size());
  for (const auto& s : items) out += s;
  return out;
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

const std::vector<std::string>& StateHash::Sections() {
  static const std::vector<std::string> sections{"battle", "heroes", "enemies", "champion"};
  return sections;
}

uint64_t StateHash::Of(const nlohmann::json& dump) {
  std::string bytes;
  // A missing scene name is encoded as null. The dump has to be an object, or value throws.
  Encode(dump.value("scene", nlohmann::json()), bytes);
  for (const std::string& name : Sections()) {
    Put(bytes, name.size());
    bytes += name;
    auto it = dump.find(name);
    if (it == dump.end()) {
      // A missing section counts the same as a null one.
      bytes += 'n';
    } else if (it->is_array() && (name == "heroes" || name == "enemies")) {
      bytes += EncodeUnordered(*it);
    } else {
      Encode(*it, bytes);
    }
  }
  return Fnv1a(bytes);
}

std::string StateHash::Text(uint64_t hash) {
  // Sixteen digits and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

std::string StateHash::Current() { return Text(Of(eng::Driver::Dump(Sections()))); }

}  // namespace game
