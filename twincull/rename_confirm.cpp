#include "twincull/rename_confirm.h"

#include "platform/console.h"

// Until the yes/no box is in place the question is only shown, and answered yes.
bool ConfirmRename(const ShortString& newName) {
  platform::ConsoleWriteLine(" \"" + newName + "\": Are you SURE (Y/N) ");
  return true;
}
