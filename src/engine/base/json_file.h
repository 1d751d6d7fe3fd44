// Reading JSON documents with errors that say where: a syntax error names the
// source (usually the file) and the line and column, counted from 1, of the
// byte where reading failed.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A JSON document that cannot be used. what() is "<source>:<line>:<column>:
// <reason>" for syntax errors and "<source>: <reason>" for content errors.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the text; `source` names it in error messages.
nlohmann::json ParseJson(std::string_view text, std::string_view source);

// Parses the file at `path`; nullopt when no file exists there. An unreadable
// file raises std::filesystem::filesystem_error, a malformed one JsonError
// whose source is the path.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path);

// Whether the value is a number a float can hold: finite and within a
// float's range (converting a larger double would be undefined).
bool IsJsonFloat(const nlohmann::json& value);

// The name of a JSON value's type for messages: "a string", "a number", ...
std::string JsonTypeName(const nlohmann::json& value);

}  // namespace engine
