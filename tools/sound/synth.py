"""Signal building blocks shared by the sound effects and the music.

Everything works on numpy arrays of floats at 44.1 kHz: mono sounds are 1-D,
stereo ones have the shape (samples, 2). Nothing here draws random numbers on
its own: callers pass a numpy Generator made from a fixed seed, so that every
run writes the same bytes.
"""

import ctypes
import os
import subprocess
import wave

import numpy as np

SR = 44100

# One MP3 frame holds 1152 samples. lame starts the decoded stream with 1105
# samples of silence (its own 576 plus the decoder's 529) and, for an input
# whose length is a multiple of a frame, ends it 47 samples after the last
# input sample: the decoded file is exactly one frame longer than the input.
MP3_FRAME = 1152


def keep_freed_memory():
    """numpy takes every large array fresh from the system, and a fresh page
    costs a fault when it is first touched; a render makes thousands of
    large temporaries. Keeping freed memory in the process (no block mapped
    on its own, no trimming) renders music two to three times faster."""
    try:
        libc = ctypes.CDLL('libc.so.6')
    except OSError:
        return
    libc.mallopt(-4, 0)          # M_MMAP_MAX
    libc.mallopt(-1, 1 << 30)    # M_TRIM_THRESHOLD
    libc.mallopt(-2, 256 << 20)  # M_TOP_PAD


def samples(seconds):
    return int(round(seconds * SR))


def times(n):
    return np.arange(n) / SR


def db(decibels):
    return 10.0 ** (decibels / 20.0)


# --- oscillators -----------------------------------------------------------

TABLE_SIZE = 4096
_tables = {}


def harmonic_table(name, amplitude, highest):
    """One period of a wave whose harmonic h (1..highest) has the given
    amplitude(h), with the slope to the next entry for interpolation; cached
    per name and number of harmonics. The caller stops the harmonics below
    the Nyquist limit of its pitch, so nothing aliases."""
    key = (name, highest)
    table = _tables.get(key)
    if table is None:
        spectrum = np.zeros(TABLE_SIZE // 2 + 1, dtype=complex)
        for h in range(1, highest + 1):
            # Sine phase for every harmonic: the waves start at zero.
            spectrum[h] = -1j * amplitude(h) * TABLE_SIZE / 2
        period = np.fft.irfft(spectrum, TABLE_SIZE)
        table = (period, np.diff(np.append(period, period[0])))
        _tables[key] = table
    return table


def harmonics_below(freq, ceiling=16000.0, most=80):
    return max(1, min(most, int(ceiling / max(freq, 1.0))))


def oscillate(tables, freq, n, phase=0.0):
    """Reads wavetables in step at a fixed or changing frequency (Hz): one
    array for each table."""
    if np.ndim(freq) == 0:
        cycle = phase + np.arange(n) * (freq / SR)
    else:
        cycle = phase + np.cumsum(freq) / SR
    position = (cycle - np.floor(cycle)) * TABLE_SIZE
    index = position.astype(np.int64)
    np.minimum(index, TABLE_SIZE - 1, out=index)
    fraction = position - index
    return [values[index] + slopes[index] * fraction for values, slopes in tables]


def sine(freq, n, phase=0.0):
    if np.ndim(freq) == 0:
        return np.sin(2 * np.pi * (phase + np.arange(n) * (freq / SR)))
    return np.sin(2 * np.pi * (phase + np.cumsum(freq) / SR))


def glide(start, end, n, curve=1.0):
    """A frequency that moves from start to end (exponentially in pitch)."""
    position = np.linspace(0.0, 1.0, n) ** curve
    return start * (end / start) ** position


# --- envelopes ---------------------------------------------------------------

def envelope(n, attack, gate, release, decay=0.0, sustain=1.0):
    """Attack to 1, decay towards the sustain level, held until the gate
    (seconds) closes, then a release to silence; n samples long."""
    t = times(n)
    level = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    if decay > 0:
        after = np.maximum(t - attack, 0.0)
        level = np.where(t < attack, level, sustain + (1 - sustain) * np.exp(-after / decay))
    closing = np.clip((t - gate) / max(release, 1e-6), 0.0, 1.0)
    at_gate = np.interp(gate, t, level) if n else 0.0
    released = at_gate * (1.0 - closing) ** 2
    return np.where(t < gate, level, released)


def exponential_decay(n, seconds):
    return np.exp(-times(n) / seconds)


def fade(x, fade_in=0.0, fade_out=0.0):
    """Raised-cosine fades at the ends, so that a sound starts and stops at
    silence without a click."""
    x = np.array(x, dtype=float)
    for length, forward in ((samples(fade_in), True), (samples(fade_out), False)):
        if length <= 0:
            continue
        length = min(length, len(x))
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, length))
        shape = ramp if forward else ramp[::-1]
        if x.ndim == 2:
            shape = shape[:, None]
        if forward:
            x[:length] *= shape
        else:
            x[len(x) - length:] *= shape
    return x


# --- noise and filters -----------------------------------------------------

def noise(rng, n):
    return rng.standard_normal(n)


def band_gain(freqs, low=None, high=None, order=2):
    """Magnitude of a Butterworth-like band (either side may be open)."""
    gain = np.ones_like(freqs)
    if high is not None:
        gain /= np.sqrt(1.0 + (freqs / high) ** (2 * order))
    if low is not None:
        ratio = np.divide(low, freqs, out=np.full_like(freqs, 1e9), where=freqs > 0)
        gain /= np.sqrt(1.0 + ratio ** (2 * order))
    return gain


def peak_gain(freqs, centre, width, boost):
    """A bell around centre (Hz) of the given width (Hz), boost in dB."""
    return 1.0 + (db(boost) - 1.0) * np.exp(-0.5 * ((freqs - centre) / width) ** 2)


def spectral(x, gain):
    """Filters x through a gain given per frequency (a function of the
    frequencies in Hz). The filter is circular: a periodic input stays
    periodic, which the looping sounds rely on."""
    spectrum = np.fft.rfft(x, axis=0)
    freqs = np.fft.rfftfreq(x.shape[0], 1.0 / SR)
    response = gain(freqs)
    if x.ndim == 2:
        response = response[:, None]
    return np.fft.irfft(spectrum * response, x.shape[0], axis=0)


def bandpass(x, low=None, high=None, order=2):
    return spectral(x, lambda f: band_gain(f, low, high, order))


def sweep_filter(x, gain_at, frame=2048):
    """A filter that changes over time: gain_at(t, freqs) gives the response
    at time t seconds. Overlapping windowed frames, added back together."""
    hop = frame // 2
    n = len(x)
    padded = np.concatenate([np.zeros(hop), x, np.zeros(frame + hop)])
    out = np.zeros_like(padded)
    window = np.sin(np.pi * (np.arange(frame) + 0.5) / frame) ** 2
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)
    for start in range(0, n + hop, hop):
        piece = padded[start:start + frame] * window
        # The frame is centred on sample start of x.
        spectrum = np.fft.rfft(piece) * gain_at(start / SR, freqs)
        out[start:start + frame] += np.fft.irfft(spectrum, frame)
    return out[hop:hop + n]


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / np.tanh(drive)


# --- space ----------------------------------------------------------------

# A hall after the well-known Schroeder-Moorer design: eight feedback combs
# in parallel, their echoes darkened a little on every pass, then four
# allpass diffusers; the right channel's delays are a little longer, which
# spreads the hall across the stereo field. The recursions run a whole
# delay's length of samples at a time, so numpy does the work.
COMB_DELAYS = (1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617)
ALLPASS_DELAYS = (556, 441, 341, 225)
STEREO_SPREAD = 23


def _comb(x, delay, feedback, damp):
    n = len(x)
    y = np.zeros(n + delay + 1)
    for start in range(0, n, delay):
        stop = min(start + delay, n)
        late = y[start:stop + 1]
        y[start + delay + 1:stop + delay + 1] = x[start:stop] + feedback * (
            (1.0 - damp) * late[1:] + damp * late[:-1])
    return y[delay + 1:]


def _allpass(x, delay, gain=0.5):
    n = len(x)
    buffer = np.zeros(n + delay)
    for start in range(0, n, delay):
        stop = min(start + delay, n)
        buffer[start + delay:stop + delay] = x[start:stop] + gain * buffer[start:stop]
    return buffer[:n] - x


def reverb(send, size=0.8, damp=0.3, predelay=0.015):
    """The hall's answer to a stereo send, as long as the send."""
    mono = np.concatenate([np.zeros(samples(predelay)), send.sum(axis=1)])[:len(send)] * 0.015
    feedback = size * 0.28 + 0.7
    channels = []
    for spread in (0, STEREO_SPREAD):
        wet = np.zeros(len(mono))
        for delay in COMB_DELAYS:
            wet += _comb(mono, delay + spread, feedback, damp * 0.4)
        for delay in ALLPASS_DELAYS:
            wet = _allpass(wet, delay + spread)
        channels.append(wet)
    return np.stack(channels, axis=1)


def pan(mono, position):
    """Constant-power pan; position from -1 (left) to 1 (right)."""
    angle = (position + 1.0) * np.pi / 4.0
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)


def add_at(buffer, sound, start, wrap=False):
    """Mixes sound into buffer from sample start. With wrap, what runs past
    the end continues at the start: the buffer is one period of a loop."""
    n = buffer.shape[0]
    if wrap:
        start %= n
        while len(sound):
            room = min(n - start, len(sound))
            buffer[start:start + room] += sound[:room]
            sound = sound[room:]
            start = 0
        return
    if start >= n:
        return
    if start < 0:
        sound = sound[-start:]
        start = 0
    room = min(n - start, len(sound))
    buffer[start:start + room] += sound[:room]


def remove_dc(x):
    """Takes out the average and everything below 20 Hz, circularly."""
    return spectral(x, lambda f: band_gain(f, low=20.0, order=2))


def normalise(x, peak_db):
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (db(peak_db) / peak)


# --- files --------------------------------------------------------------------

def write_wav(path, x):
    """16-bit PCM at 44.1 kHz, mono or stereo. The caller has normalised x."""
    ints = np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype('<i2')
    channels = 1 if ints.ndim == 1 else ints.shape[1]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + '.part'
    with wave.open(temporary, 'wb') as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(SR)
        out.writeframes(ints.tobytes())
    os.replace(temporary, path)


def write_mp3(path, stereo, bitrate=160):
    """Encodes through lame at a constant bitrate: no ID3 tag (lame writes
    none unless asked) and no LAME/Xing header frame (-t), which decoders
    that do not know it would play as a frame of silence."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    source = path + '.wav'
    write_wav(source, stereo)
    temporary = path + '.part'
    subprocess.run(['lame', '--quiet', '-t', '--noreplaygain', '-b', str(bitrate), '-m', 'j',
                    source, temporary], check=True)
    os.remove(source)
    os.replace(temporary, path)


def write_manifest(path, names):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + '.new'
    with open(temporary, 'w', encoding='utf-8') as manifest:
        manifest.write(''.join(name + '\n' for name in names))
    os.replace(temporary, path)
