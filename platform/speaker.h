// The PC speaker, served by the terminal bell.
#pragma once

namespace platform {

// Starts a tone; the terminal can only ring its bell, once per tone.
void SpeakerTone(int frequencyHz);
void SpeakerSilence();
// The bell rings on standard error: standard output carries a program's answers.
void SpeakerToStandardError();

}  // namespace platform
