/*
 * Runs a handler and shows any exception in the error box. An error raised while showing that box
 * is swallowed.
 */
#include "Guarded.h"

#include <exception>

void Guarded(IPrompts &prompts, const std::function<void()> &handler) {
  try {
    handler();
  } catch (const std::exception &e) {
    try {
      ShowError(prompts, e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      ShowError(prompts, "An unexpected error ended the operation.");
    } catch (...) {
    }
  }
}
