#pragma once
// The session's scored class as the item statistics read it: per student,
// in ascending ID order, and per relevant question the points earned — the
// point value when right, minus the penalty when the wrong answer carries
// it, else 0, so that they add up to the student's score — the answer's
// popularity column and whether it was right.
#include "uItemStatistics.h"

class TestSession;

TItemResponses ReadItemResponses(TestSession &s);

// The statistics of the session's class.
TItemStatistics SessionItemStatistics(TestSession &s);
