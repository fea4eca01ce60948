#pragma once
// Edits that take only some typed characters: a key press whose character is
// refused is dropped; moving, deleting and Enter stay.
class QEvent;

// True when the event is a key press typing a character `accepted` refuses
// (or typing several characters at once): the caller's filter drops it.
bool TypedKeyRefused(QEvent *event, bool (*accepted)(char));
