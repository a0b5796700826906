#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velkor {

// The dynamic record used at the edges (save files, wire messages, checkpoint):
// string-keyed dictionaries, arrays, strings, booleans, integers and reals.
// Insertion order is kept and integers stay apart from reals. Copies are deep.
using Value = nlohmann::ordered_json;

// Largest magnitude at which every integer is exactly representable as a real.
inline constexpr int64_t MAX_EXACT_REAL_INTEGER = 9007199254740992;  // 2^53

// Readers that never throw: a value of the wrong type, a missing key or a
// container that is no dictionary answers the fallback.

// An integer from an integer, or from a finite integral real within ±2^53.
std::optional<int64_t> to_int(const Value& value);
// A real from any finite number.
std::optional<double> to_real(const Value& value);

int64_t as_int(const Value& value, int64_t fallback);
// As as_int, but a number outside [low, high] also answers the fallback.
int64_t as_int_in(const Value& value, int64_t low, int64_t high, int64_t fallback);
double as_real(const Value& value, double fallback);
// A boolean only from a boolean, a string only from a string.
bool as_bool(const Value& value, bool fallback);
std::string as_string(const Value& value, std::string_view fallback);

// The member `key` of a dictionary; a shared null value when `dict` is no
// dictionary or has no such key.
const Value& member(const Value& dict, std::string_view key);
bool has_member(const Value& dict, std::string_view key);

int64_t get_int(const Value& dict, std::string_view key, int64_t fallback);
int64_t get_int_in(const Value& dict, std::string_view key, int64_t low, int64_t high, int64_t fallback);
double get_real(const Value& dict, std::string_view key, double fallback);
bool get_bool(const Value& dict, std::string_view key, bool fallback);
std::string get_string(const Value& dict, std::string_view key, std::string_view fallback);
// The member when it is an array (a dictionary); a shared empty one otherwise.
const Value& get_array(const Value& dict, std::string_view key);
const Value& get_dict(const Value& dict, std::string_view key);

// Fresh empty containers: Value{} is null, and Value::object() reads poorly.
inline Value make_dict() { return Value::object(); }
inline Value make_array() { return Value::array(); }

}  // namespace velkor
