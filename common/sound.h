#pragma once

// Three falling tones: the configuration file cannot be opened.
void AlarmTones();
// One short tone: a description entry was not found.
void Beep();
