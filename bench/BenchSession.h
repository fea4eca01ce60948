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

// Students with IDs 1001.. whose answer to question q cycles with the
// student, "ABCD"[(q * r) % 4] for the r-th.
inline void AddBenchStudents(TestSession &s, int students, int questions) {
  for (int r = 1; r <= students; ++r) {
    s.kbmData.Append();
    s.kbmData.SetInteger("RecNo", r);
    s.kbmData.SetInteger("IDNo", 1000 + r);
    for (int q = 1; q <= questions; ++q)
      s.kbmData.SetString("Q" + std::to_string(q), "ABCD"[(q * r) % 4] + std::string());
    s.kbmData.Post();
  }
}
