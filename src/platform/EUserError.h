#pragma once
// An error that ends an operation and carries the message the user sees.
// Only the shell catches it, in one place, and shows it in the error box.
#include <stdexcept>
#include <string>

class EUserError : public std::runtime_error {
public:
  explicit EUserError(const std::string &message) : std::runtime_error(message) {}
};

// A programming or state error of the tables (wrong field, no current record).
class ETableError : public std::logic_error {
public:
  explicit ETableError(const std::string &message) : std::logic_error(message) {}
};
