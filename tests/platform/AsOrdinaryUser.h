#pragma once
// Test support: file permissions bind everybody but the superuser. When the
// tests run as root, the body runs with the effective user and group
// "nobody" (the group too: root's group would pick the group bits), so that
// a read-only folder or an unreadable file is what it says; files it needs
// must be open to that user.
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

inline void AsOrdinaryUser(const std::function<void()> &body) {
  const bool root = ::geteuid() == 0;
  if (root) ASSERT_TRUE(::setegid(65534) == 0 && ::seteuid(65534) == 0);
  body();
  if (root) ASSERT_TRUE(::seteuid(0) == 0 && ::setegid(0) == 0);
}
