#pragma once

// Walks the sorted file list and hands every duplicate pair on.
void ScanForDupes();
