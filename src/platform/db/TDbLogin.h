#pragma once
// The account the local database is opened with. Both values are settings:
// the settings file supplies them through IDbLoginSource, and these defaults
// apply until it does. The password is never written to a log or a message.
#include <string>

struct TDbLogin {
  std::string UserName = "Admin";
  std::string Password = "KWMBTQ";
};

// Implemented by the settings file so that the wizard can ask it for the account.
class IDbLoginSource {
public:
  virtual ~IDbLoginSource() = default;
  virtual TDbLogin DbLogin() const = 0;
};
