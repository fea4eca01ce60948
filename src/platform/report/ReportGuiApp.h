#pragma once
// Fonts and painting need a QGuiApplication. Headless programs (the
// command-line tool, logic tests) get an offscreen one on first use; a
// program that made its own application keeps it.
void EnsureGuiApplication();

// What a program without a display sets before it makes its application:
// the offscreen platform (unless one is chosen) and a private runtime folder
// when the session has none, so that Qt stays quiet on stderr.
void PrepareHeadlessEnvironment();
