/*
 * Reads --am, --rm and --width over the defaults of TCliRecogOptions. Only the width is checked,
 * with PageWidthUsable.
 */
#include "CliRecogOptions.h"

#include "CliCommands.h"
#include "uRecogSettings.h"

TCliRecogOptions RecogOptions(const TCliArgs &args) {
  TCliRecogOptions o;
  o.AM = args.DoubleValue("am", o.AM);
  o.RM = args.DoubleValue("rm", o.RM);
  o.Width = args.DoubleValue("width", o.Width);
  if (!PageWidthUsable(o.Width)) throw ECliUsage{"--width: " + kPageWidthRangeMessage};
  return o;
}
