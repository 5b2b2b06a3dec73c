// The listing form: what NUKED records, one line a record; nothing changes.
#pragma once

#include "twincull/removal/nuked_records.h"

// Each record's path, whether its file is held (with the held copy's size and date), and the
// first line of its description; then how many records there are and how many are held.
void ListRecords(const NukedList& nuked);
