/*
 * Fits text to the twelve-character name field by cutting or padding it.
 */
#include "twincull/filelist/entry_line.h"

ShortString NameField(const ShortString& text) {
  ShortString field = text.substr(0, kNameField);
  field.resize(kNameField, ' ');
  return field;
}
