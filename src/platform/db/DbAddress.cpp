#include "DbAddress.h"

#include "DbTypes.h"

#include <algorithm>
#include <cctype>

namespace {
const char *const kSchemes[] = {"postgresql://", "postgres://"};

const std::string kNoPassword = "A password must not be written in the database address. Put it in ~/.pgpass (or in "
                                "the file the PGPASSFILE environment variable names) instead.";

int HexDigit(char c) {
  if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A '%' not followed by two hex digits stays literal: "a%20b" gives "a b", while "100%" stays
// "100%".
std::string Decoded(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

int PortOf(const std::string &text) {
  // At most 5 characters, all digits. The range check then rejects values such as "0" and "70000".
  if (text.empty() || text.size() > 5) throw EDbError("The port of the database address is not a number.");
  int port = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) throw EDbError("The port of the database address is not a number.");
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) throw EDbError("The port of the database address is out of range.");
  return port;
}

void ReadAuthority(const std::string &authority, TServerAddress &a) {
  std::string hostPort = authority;
  // The last '@' ends the user part, so "a@b@host" has user "a@b".
  if (size_t at = authority.rfind('@'); at != std::string::npos) {
    const std::string user = authority.substr(0, at);
    // A ':' in the user part means user:password.
    if (user.find(':') != std::string::npos) throw EDbError(kNoPassword);
    a.User = Decoded(user);
    hostPort = authority.substr(at + 1);
  }
  size_t colon = hostPort.rfind(':');
  // For a bracketed host, only a ":" right after "]" starts the port. In "[::1]:5433", find("]:")
  // is 4, so the colon is at 5, the port is 5433 and the host becomes "::1".
  if (!hostPort.empty() && hostPort.front() == '[') colon = hostPort.find("]:") == std::string::npos ? std::string::npos : hostPort.find("]:") + 1;
  if (colon != std::string::npos) {
    a.Port = PortOf(hostPort.substr(colon + 1));
    hostPort = hostPort.substr(0, colon);
  }
  if (hostPort.size() >= 2 && hostPort.front() == '[' && hostPort.back() == ']') hostPort = hostPort.substr(1, hostPort.size() - 2);
  a.Host = Decoded(hostPort);
}

void ReadQuery(const std::string &query, TServerAddress &a) {
  size_t start = 0;
  // The "<=" lets a last empty pair be read and skipped. An empty query yields one empty pair and
  // stops.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    // A key without '=' gets an empty value.
    const std::string key = Decoded(pair.substr(0, eq)), value = eq == std::string::npos ? "" : Decoded(pair.substr(eq + 1));
    if (key == "password") throw EDbError(kNoPassword);
    // The query is read after the authority and path, so its host, port, user and dbname override
    // theirs.
    if (key == "host") a.Host = value;
    else if (key == "port") a.Port = PortOf(value);
    else if (key == "user") a.User = value;
    else if (key == "dbname") a.Database = value;
    else a.Options.emplace_back(key, value);
  }
}
} // namespace

bool IsServerAddress(const std::string &location) {
  for (const char *scheme : kSchemes)
    if (location.rfind(scheme, 0) == 0) return true;
  return false;
}

TServerAddress ParseServerAddress(const std::string &location) {
  std::string rest;
  // Neither scheme is a prefix of the other, so at most one matches. With no match, rest stays
  // empty and the check below throws.
  for (const char *scheme : kSchemes)
    if (location.rfind(scheme, 0) == 0) rest = location.substr(std::string(scheme).size());
  if (!IsServerAddress(location)) throw EDbError("The database address does not start with postgresql://.");
  TServerAddress a;
  const size_t q = rest.find('?');
  const std::string query = q == std::string::npos ? "" : rest.substr(q + 1);
  rest = rest.substr(0, q);
  const size_t slash = rest.find('/');
  ReadAuthority(rest.substr(0, slash), a);
  if (slash != std::string::npos) a.Database = Decoded(rest.substr(slash + 1));
  ReadQuery(query, a);
  if (a.Database.empty()) throw EDbError("The database address names no database (postgresql://host/DATABASE).");
  return a;
}

std::string ShownLocation(const std::string &location) {
  if (!IsServerAddress(location)) return location;
  std::string out = location;
  // The authority starts right after the scheme's "//".
  const size_t start = out.find("//") + 2;
  // The authority ends at the first '/' or '?', or at the end of the text when there is neither.
  const size_t end = std::min(out.find('/', start), out.find('?', start));
  const size_t at = out.rfind('@', end == std::string::npos ? out.size() : end);
  if (at != std::string::npos && at > start) {
    const size_t colon = out.find(':', start);
    if (colon < at) out.replace(colon + 1, at - colon - 1, "***");
  }
  // The search starts at the '?', and only matches that begin a pair are masked.
  for (size_t p = out.find("password=", out.find('?')); out.find('?') != std::string::npos && p != std::string::npos;
       p = out.find("password=", p + 1)) {
    if (p == 0 || (out[p - 1] != '?' && out[p - 1] != '&')) continue;
    const size_t valueEnd = out.find('&', p);
    // 9 is the length of "password=". The value is replaced up to the next '&' or the end of the
    // text.
    out.replace(p + 9, (valueEnd == std::string::npos ? out.size() : valueEnd) - p - 9, "***");
  }
  return out;
}
