#pragma once

#include <string>

// Writes a WAV file (16-bit stereo, 44100 Hz) holding one constant sample
// value for the given length: after the mixer's volume, every sample of the
// mix is that value scaled, which a test can check exactly.
void WriteConstantWav(const std::string& path, float seconds, short value);
