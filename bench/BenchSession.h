#pragma once
// Benchmark support: a session of the given form and question count whose
// key cycles A, B, C, D from question 1 on (question q keys "ABCD"[q % 4]).
#include "TestSession.h"

#include <string>

inline void SetUpKeyedSession(TestSession &s, const std::string &form, int questions) {
  s.SetFormNumber(form);
  s.BuildSessionTables(questions);
  s.InitPointValues();
  s.kbmMaster.First();
  s.kbmMaster.Edit();
  for (int q = 1; q <= questions; ++q) s.kbmMaster.SetString("Q" + std::to_string(q), "ABCD"[q % 4] + std::string());
  s.kbmMaster.Post();
}
