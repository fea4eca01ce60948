/*
 * Only key presses are judged: multi-character texts are refused, and a single printable character
 * goes to `accepted`.
 */
#include "TypedKeyFilter.h"

#include <QKeyEvent>

bool TypedKeyRefused(QEvent *event, bool (*accepted)(char)) {
  if (event->type() != QEvent::KeyPress) return false;
  const QString text = static_cast<QKeyEvent *>(event)->text();
  if (text.size() > 1) return true;
  return text.size() == 1 && text[0].isPrint() && !accepted(text[0].toLatin1());
}
