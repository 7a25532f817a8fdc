#pragma once
// The small boxed text field of the catalogue screens in which the user types a
// new value, printing, position, C-number, series or setting.
namespace velmora {

struct State;

// Modal: draws the field, reads keys until Enter or Esc. Inputs and outputs are
// in s.cat: openingKey, fieldOffset, fieldBaseline, entryText (the current
// value on entry; the typed text, or the current value when nothing was typed,
// on return) and entryCancelled (1 after Esc, the text then is the current value).
void editEntryField(State& s);

}  // namespace velmora
