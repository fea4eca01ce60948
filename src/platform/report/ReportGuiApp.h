#pragma once
// Fonts and painting need a QGuiApplication. Headless programs (the
// command-line tool, logic tests) get an offscreen one on first use; a
// program that made its own application keeps it.
void EnsureGuiApplication();
