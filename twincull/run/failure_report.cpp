/*
 * Shows and logs one line; the host text is read at this point, so call it right after the failing
 * DOS call.
 */
#include "twincull/run/failure_report.h"

#include "common/strings.h"
#include "platform/console.h"
#include "platform/dos_errors.h"
#include "twincull/run/log.h"

void ReportFailure(const ShortString& what, int dosError) {
  ShortString text = what + " (DOS error " + IntToText(dosError) + ": " + dos::LastHostErrorText() + ")";
  platform::ConsoleWriteLine(text);
  WriteLog(text);
}
