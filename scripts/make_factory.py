#!/usr/bin/env python3
"""Synthesises the factory sound library: drums and percussion, 48 kHz, 24-bit.

Every sound is made here from oscillators, a noise generator of our own and filters; nothing
is recorded or downloaded. The noise comes from a fixed-seed generator rather than `random`,
so the bytes are the same on every run. Standard library only.

    python3 scripts/make_factory.py OUT_DIR [--table]

writes OUT_DIR/<Kind>/<Name>.wav (or .aif); --table prints each sound's length, peak and RMS.
"""

import math
import os
import struct
import sys

SR = 48000
PEAK = 10.0 ** (-1.0 / 20.0)   # every sound peaks at -1 dBFS
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------------------
# Sources

class Noise:
    """White noise in [-1, 1) from a 32-bit xorshift: fixed stream for a fixed seed."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x6D2B79F5) & 0xFFFFFFFF or 1

    def take(self, n):
        s = self.state
        out = [0.0] * n
        for i in range(n):
            s ^= (s << 13) & 0xFFFFFFFF
            s ^= s >> 17
            s ^= (s << 5) & 0xFFFFFFFF
            out[i] = s * (2.0 / 4294967296.0) - 1.0
        self.state = s
        return out


def frames(seconds):
    return int(round(seconds * SR))


def sweep_sine(n, f_start, f_end, tau, triangle=False):
    """A sine (or triangle) whose pitch falls exponentially from f_start to f_end."""
    out = [0.0] * n
    phase = 0.0
    k = math.exp(-1.0 / (tau * SR))
    span = f_start - f_end
    for i in range(n):
        if triangle:
            p = (phase / TWO_PI) % 1.0
            out[i] = 4.0 * p if p < 0.25 else (2.0 - 4.0 * p if p < 0.75 else 4.0 * p - 4.0)
        else:
            out[i] = math.sin(phase)
        phase += TWO_PI * (f_end + span) / SR
        span *= k
    return out


def mode(n, freq, tau, level=1.0, bend=1.0, bend_tau=0.01):
    """One damped resonance: a sine that decays with time constant tau, its pitch starting
    `bend` times higher and settling with bend_tau (a struck membrane or bar)."""
    pitched = sweep_sine(n, freq * bend, freq, bend_tau)
    k = math.exp(-1.0 / (tau * SR))
    g = level
    for i in range(n):
        pitched[i] *= g
        g *= k
    return pitched


def square(n, freq, phase=0.0):
    """A band-limited square (polynomial corrections at its edges keep the aliasing down)."""
    dt = freq / SR
    out = [0.0] * n
    p = phase % 1.0

    def blep(t):
        if t < dt:
            t /= dt
            return t + t - t * t - 1.0
        if t > 1.0 - dt:
            t = (t - 1.0) / dt
            return t * t + t + t + 1.0
        return 0.0

    for i in range(n):
        v = 1.0 if p < 0.5 else -1.0
        v += blep(p)
        q = p + 0.5
        v -= blep(q - 1.0 if q >= 1.0 else q)
        out[i] = v
        p += dt
        if p >= 1.0:
            p -= 1.0
    return out


# Inharmonic ratios of the metal clusters (hats, cymbals): no two near a simple fraction.
METAL = (1.0, 1.3420, 1.5873, 1.9317, 2.5432, 2.7851)


def metal(n, base, detune=0.0, phase_seed=0):
    """Six squares at inharmonic ratios: the bright, clangy core of hats and cymbals."""
    out = [0.0] * n
    for j, r in enumerate(METAL):
        s = square(n, base * r * (1.0 + detune * (j - 2.5) / 2.5), phase=0.137 * (j + phase_seed))
        for i in range(n):
            out[i] += s[i]
    return scale(out, 1.0 / len(METAL))


# ---------------------------------------------------------------------------
# Filters and envelopes

def biquad(x, kind, freq, q=0.7071):
    """Second-order filter after the well-known cookbook formulas; kind is lp, hp or bp
    (band-pass with 0 dB at its centre)."""
    w = TWO_PI * min(freq, SR * 0.49) / SR
    cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0
    elif kind == "hp":
        b0, b1, b2 = (1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0 = 1.0 + alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, -2.0 * cw / a0, (1.0 - alpha) / a0
    out = [0.0] * len(x)
    z1 = z2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + z1
        z1 = b1 * v - a1 * y + z2
        z2 = b2 * v - a2 * y
        out[i] = y
    return out


def decay(n, tau, attack=0.0, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant tau."""
    out = [0.0] * n
    na, nh = frames(attack), frames(hold)
    k = math.exp(-1.0 / (tau * SR))
    g = 1.0
    for i in range(n):
        if i < na:
            out[i] = (i + 1) / na
        elif i < na + nh:
            out[i] = 1.0
        else:
            out[i] = g
            g *= k
    return out


def bursts(n, times, burst_tau, tail_tau):
    """Hand-clap envelope: sharp bursts at the given times, the last one with a longer tail."""
    out = [0.0] * n
    for j, t0 in enumerate(times):
        start = frames(t0)
        tau = tail_tau if j == len(times) - 1 else burst_tau
        k = math.exp(-1.0 / (tau * SR))
        g = 1.0
        for i in range(start, n):
            out[i] = max(out[i], g)
            g *= k
            if g < 1.0e-6:
                break
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    return [x * g for x in a]


def mix(*parts):
    """Sum of (signal, gain) pairs."""
    n = max(len(s) for s, _ in parts)
    out = [0.0] * n
    for s, g in parts:
        for i, v in enumerate(s):
            out[i] += g * v
    return out


def drive(x, amount):
    """Soft saturation that keeps small signals unchanged in level."""
    norm = 1.0 / math.tanh(amount)
    return [math.tanh(amount * v) * norm for v in x]


def stereo(mid, side, width):
    return [mix((mid, 1.0), (side, width)), mix((mid, 1.0), (side, -width))]


# ---------------------------------------------------------------------------
# Instruments

def kick(dur, f_start, f_end, pitch_tau, amp_tau, hold, click, amount, seed, triangle=False, tone=None):
    n = frames(dur)
    body = mul(sweep_sine(n, f_start, f_end, pitch_tau, triangle), decay(n, amp_tau, hold=hold))
    # The beater: a few milliseconds of filtered noise and a short high blip.
    tick = mul(biquad(Noise(seed).take(n), "bp", 3200.0, 0.8), decay(n, 0.0012, attack=0.0002))
    blip = mode(n, 1400.0, 0.002)
    out = drive(mix((body, 1.0), (tick, click * 2.5), (blip, click * 0.5)), amount)
    if tone:
        out = biquad(out, "lp", tone)
    return [out]


def snare(dur, modes, noise_tau, noise_hp, noise_lp, noise_level, amount, seed):
    n = frames(dur)
    body = mix(*[(mode(n, f, tau, bend=1.25, bend_tau=0.012), level) for f, level, tau in modes])
    wires = biquad(biquad(Noise(seed).take(n), "hp", noise_hp), "lp", noise_lp)
    # Wires buzz on after the first crack.
    env = mix((decay(n, noise_tau, attack=0.0008), 0.8), (decay(n, noise_tau * 2.0, attack=0.0008), 0.2))
    return [mix((drive(body, amount), 1.0), (mul(wires, env), noise_level * 2.0))]


def clap(dur, times, tail_tau, centre, width, seed):
    n = frames(dur)

    def hands(s, shift):
        noise = biquad(biquad(Noise(s).take(n), "bp", centre, 0.9), "hp", 500.0)
        return mul(noise, bursts(n, [t + shift for t in times], 0.0035, tail_tau))

    # The side channel claps a fraction of a millisecond apart: the room, not two clappers.
    return stereo(hands(seed, 0.0), hands(seed + 1, 0.0006), width)


def rim(dur, modes, click, seed, body=None):
    n = frames(dur)
    parts = [(mode(n, f, tau), level) for f, level, tau in modes]
    parts.append((mul(biquad(Noise(seed).take(n), "hp", 2000.0), decay(n, 0.0007)), click))
    if body:
        parts.extend(body(n))
    return [mix(*parts)]


def hat(dur, tau, base, centre, cut, noise_level, seed, width=0.0, attack=0.0003, flare=0.0, top=16000.0):
    n = frames(dur)
    env = mix((decay(n, tau, attack=attack), 1.0), (decay(n, 0.008, attack=attack), flare))

    def one(detune, s):
        m = metal(n, base * (1.0 + detune), phase_seed=s)
        noise = biquad(Noise(seed + s).take(n), "hp", cut)
        tone = biquad(biquad(m, "bp", centre, 1.1), "hp", cut)
        out = mix((tone, 1.0), (noise, noise_level))
        # The top octave rolled off: sizzle, not hiss.
        return mul(biquad(out, "lp", top), env)

    if width == 0.0:
        return [one(0.0, 0)]
    # The sides hear a slightly detuned set of partials: width that survives a mono sum.
    return stereo(one(0.0, 0), one(0.006, 3), width)


def cymbal(dur, bases, centre, cut, noise_level, taus, ping, seed, fade):
    n = frames(dur)
    env = mix((decay(n, taus[0], attack=0.0015), 0.55), (decay(n, taus[1], attack=0.0015), 0.45))

    def one(detune, s):
        a = metal(n, bases[0] * (1.0 + detune), detune * 0.5, s)
        b = metal(n, bases[1] * (1.0 - detune), detune * 0.5, s + 1)
        # Ring modulation adds the sums and differences of two clusters' partials: a dense wash.
        ring = mix((a, 0.5), (b, 0.5), (mul(a, b), 0.8))
        noise = Noise(seed + s).take(n)
        wash = mix((biquad(ring, "bp", centre, 0.6), 1.0), (biquad(ring, "hp", cut), 0.6),
                   (biquad(noise, "hp", cut), noise_level))
        return mul(biquad(wash, "lp", 14000.0), env)

    mid = one(0.0, 0)
    if ping:
        mid = mix((mid, 1.0), (mix(*[(mode(n, f, tau), level) for f, level, tau in ping]), 0.35))
    return stereo(mid, one(0.004, 5), 0.7), fade


def tom(dur, freq, tau, seed):
    n = frames(dur)
    head = mix((mode(n, freq, tau, bend=1.45, bend_tau=0.045), 1.0),
               (mode(n, freq * 1.52, tau * 0.45, bend=1.3, bend_tau=0.03), 0.25))
    stick = mul(biquad(Noise(seed).take(n), "lp", 5000.0), decay(n, 0.003))
    return [drive(mix((head, 1.0), (stick, 0.35)), 1.4)]


def hand_drum(dur, freq, tau, overtone, slap, seed):
    n = frames(dur)
    skin = mix((mode(n, freq, tau, bend=1.12, bend_tau=0.008), 1.0),
               (mode(n, freq * overtone, tau * 0.35, bend=1.08, bend_tau=0.006), 0.3))
    hand = mul(biquad(Noise(seed).take(n), "bp", 1800.0, 1.0), decay(n, 0.003))
    return [drive(mix((skin, 1.0), (hand, slap * 2.0)), 1.2)]


def cowbell(dur):
    n = frames(dur)
    tone = mix((square(n, 562.0), 0.5), (square(n, 845.0), 0.5))
    body = mix((biquad(tone, "bp", 700.0, 1.4), 1.0), (biquad(tone, "bp", 2600.0, 2.0), 0.35))
    env = mix((decay(n, 0.012, attack=0.0004), 0.55), (decay(n, 0.14, attack=0.0004), 0.45))
    return [mul(body, env)]


def shaker(dur, seed):
    n = frames(dur)
    # A swell and a fall: the beads travel before they hit the far wall.
    rise = frames(0.028)
    fall = decay(n, 0.035)
    env = [(i + 1) / rise if i < rise else fall[i - rise] for i in range(n)]

    def beads(s):
        noise = biquad(biquad(Noise(seed + s).take(n), "hp", 4500.0), "bp", 8500.0, 0.8)
        return mul(noise, env)

    return stereo(beads(0), beads(1), 0.45)


def tambourine(dur, seed):
    n = frames(dur)
    env = bursts(n, [0.0, 0.007, 0.016], 0.006, 0.11)

    def jingles(s):
        noise = Noise(seed + s).take(n)
        rings = mix(*[(biquad(noise, "bp", f, 9.0), 1.0) for f in (5300.0, 7150.0, 9400.0, 11600.0)])
        return mul(mix((rings, 1.0), (biquad(noise, "hp", 6000.0), 0.3)), env)

    return stereo(jingles(0), jingles(1), 0.5)


# ---------------------------------------------------------------------------
# The library: (folder, name, extension, maker). A maker returns its channels, or
# (channels, fade seconds) where the tail needs a longer fade.

def rim_shot_body(n):
    noise = biquad(Noise(71).take(n), "hp", 2000.0)
    return [(mode(n, 205.0, 0.06, bend=1.2), 0.8), (mul(noise, decay(n, 0.05)), 0.4)]


LIBRARY = [
    ("Kicks", "Kick Deep", "wav", lambda: kick(1.4, 160.0, 46.0, pitch_tau=0.045, amp_tau=0.16, hold=0.02,
                                               click=0.25, amount=1.5, seed=1)),
    ("Kicks", "Kick Punch", "wav", lambda: kick(0.9, 230.0, 55.0, pitch_tau=0.03, amp_tau=0.09, hold=0.03,
                                                click=0.4, amount=2.5, seed=2)),
    ("Kicks", "Kick Tight", "wav", lambda: kick(0.6, 260.0, 65.0, pitch_tau=0.02, amp_tau=0.05, hold=0.0,
                                                click=0.55, amount=2.0, seed=3)),
    ("Kicks", "Kick Boom", "aif", lambda: (kick(1.9, 120.0, 43.0, pitch_tau=0.08, amp_tau=0.35, hold=0.05,
                                                 click=0.12, amount=1.3, seed=4), 0.3)),
    ("Kicks", "Kick Soft", "wav", lambda: kick(0.9, 140.0, 50.0, pitch_tau=0.04, amp_tau=0.12, hold=0.0,
                                               click=0.08, amount=1.1, seed=5, triangle=True, tone=2000.0)),

    ("Snares", "Snare Crisp", "wav", lambda: snare(1.0, [(190.0, 1.0, 0.09), (330.0, 0.5, 0.05)], noise_tau=0.08,
                                                   noise_hp=1800.0, noise_lp=10000.0, noise_level=0.9,
                                                   amount=1.8, seed=11)),
    ("Snares", "Snare Fat", "wav", lambda: snare(1.3, [(165.0, 1.0, 0.13), (290.0, 0.5, 0.07)], noise_tau=0.12,
                                                 noise_hp=900.0, noise_lp=7000.0, noise_level=0.8,
                                                 amount=1.6, seed=12)),
    ("Snares", "Snare Tight", "wav", lambda: snare(0.6, [(240.0, 1.0, 0.05), (410.0, 0.5, 0.03)], noise_tau=0.05,
                                                   noise_hp=3000.0, noise_lp=12000.0, noise_level=1.0,
                                                   amount=1.8, seed=13)),

    ("Claps", "Clap Classic", "wav", lambda: clap(0.8, [0.0, 0.011, 0.021, 0.032], tail_tau=0.09,
                                                  centre=1200.0, width=0.35, seed=21)),
    ("Claps", "Clap Wide", "wav", lambda: clap(1.2, [0.0, 0.008, 0.019, 0.027, 0.041], tail_tau=0.15,
                                               centre=1000.0, width=0.6, seed=22)),

    ("Rims", "Rim Click", "wav", lambda: rim(0.2, [(1720.0, 1.0, 0.012), (520.0, 0.6, 0.02), (3900.0, 0.3, 0.006)],
                                             click=0.6, seed=31)),
    ("Rims", "Rim Wood", "wav", lambda: rim(0.3, [(830.0, 1.0, 0.03), (2240.0, 0.5, 0.015), (4100.0, 0.2, 0.006)],
                                            click=0.5, seed=32)),
    ("Rims", "Rim Shot", "wav", lambda: rim(0.5, [(1650.0, 1.0, 0.014), (3700.0, 0.3, 0.006)],
                                            click=0.8, seed=33, body=rim_shot_body)),

    ("Hats Closed", "Hat Closed Tight", "wav", lambda: hat(0.3, 0.028, 340.0, 9500.0, 7500.0, noise_level=0.25,
                                                           seed=41, width=0.5)),
    ("Hats Closed", "Hat Closed Soft", "wav", lambda: hat(0.45, 0.05, 300.0, 7000.0, 5000.0, noise_level=0.4,
                                                          seed=42, top=10000.0)),
    ("Hats Closed", "Hat Pedal", "wav", lambda: hat(0.4, 0.045, 280.0, 6000.0, 4500.0, noise_level=0.3,
                                                    seed=43, attack=0.0015, top=11000.0)),

    ("Hats Open", "Hat Open Long", "wav", lambda: (hat(1.9, 0.25, 340.0, 9000.0, 7000.0, noise_level=0.3,
                                                       seed=51, width=0.5, flare=0.6), 0.2)),
    ("Hats Open", "Hat Open Short", "aif", lambda: hat(1.0, 0.12, 355.0, 9000.0, 7000.0, noise_level=0.3,
                                                       seed=52, width=0.5, flare=0.6)),

    # The toms are tuned to a minor chord's notes, so any two of them sound good together.
    ("Toms", "Tom Floor", "aif", lambda: tom(1.9, 73.4, 0.22, seed=61)),
    ("Toms", "Tom Low", "wav", lambda: tom(1.6, 98.0, 0.19, seed=62)),
    ("Toms", "Tom Mid", "wav", lambda: tom(1.2, 116.5, 0.16, seed=63)),
    ("Toms", "Tom High", "wav", lambda: tom(1.1, 146.8, 0.14, seed=64)),

    ("Cymbals", "Crash Bright", "wav", lambda: cymbal(1.95, (410.0, 587.0), 7500.0, 3200.0, noise_level=0.5,
                                                      taus=(0.12, 0.7), ping=None, seed=71, fade=0.35)),
    ("Cymbals", "Ride Ping", "wav", lambda: cymbal(1.95, (520.0, 743.0), 6000.0, 4000.0, noise_level=0.25,
                                                   taus=(0.25, 0.9), seed=72, fade=0.3,
                                                   ping=[(3120.0, 1.0, 0.35), (4470.0, 0.6, 0.25), (5730.0, 0.4, 0.18)])),

    ("Percussion", "Cowbell", "wav", lambda: cowbell(1.0)),
    ("Percussion", "Shaker", "wav", lambda: shaker(0.35, seed=81)),
    ("Percussion", "Conga High", "wav", lambda: hand_drum(0.9, 330.0, 0.12, overtone=1.6, slap=0.35, seed=82)),
    ("Percussion", "Conga Low", "wav", lambda: hand_drum(1.1, 220.0, 0.15, overtone=1.6, slap=0.3, seed=83)),
    ("Percussion", "Bongo", "wav", lambda: hand_drum(0.5, 420.0, 0.07, overtone=2.08, slap=0.3, seed=84)),
    ("Percussion", "Clave", "aif", lambda: rim(0.3, [(2500.0, 1.0, 0.035), (6200.0, 0.1, 0.01)], click=0.15, seed=85)),
    ("Percussion", "Tambourine", "wav", lambda: tambourine(0.9, seed=86)),
]


# ---------------------------------------------------------------------------
# Finishing and writing

def finish(chans, fade):
    """No DC, the tail cut where it has died away (-60 dB), a smooth end, peak at -1 dBFS."""
    k = math.exp(-TWO_PI * 5.0 / SR)
    out = []
    for x in chans:
        # One-pole DC blocker near 5 Hz; what offset remains is removed after the cut.
        y, prev_in, prev_out = [0.0] * len(x), 0.0, 0.0
        for i, v in enumerate(x):
            prev_out = v - prev_in + k * prev_out
            prev_in = v
            y[i] = prev_out
        out.append(y)

    peak = max(abs(v) for y in out for v in y)
    last = max(i for y in out for i, v in enumerate(y) if abs(v) > peak * 0.001)
    n = min(len(out[0]), last + frames(0.005))
    nf = max(frames(fade), frames(0.01))
    for c, y in enumerate(out):
        y = y[:n]
        mean = sum(y) / n
        y = [v - mean for v in y]
        # A half-cosine fade over the tail, so the last sample is silence.
        for j in range(nf):
            y[n - nf + j] *= 0.5 + 0.5 * math.cos(math.pi * (j + 1) / nf)
        out[c] = y

    peak = max(abs(v) for y in out for v in y)
    return [scale(y, PEAK / peak) for y in out]


def to_24bit(chans, big_endian):
    """Interleaved 24-bit PCM bytes."""
    n = len(chans[0])
    ints = [0] * (n * len(chans))
    for c, y in enumerate(chans):
        ints[c::len(chans)] = [max(-8388608, min(8388607, int(round(v * 8388608.0)))) for v in y]
    packed = struct.pack(("<" if not big_endian else ">") + "%di" % len(ints), *ints)
    out = bytearray(3 * len(ints))
    # Drop the sign-extension byte of each 32-bit word.
    first = 1 if big_endian else 0
    for b in range(3):
        out[b::3] = packed[first + b::4]
    return bytes(out)


def extended80(value):
    """An IEEE 754 80-bit extended float, as AIFF stores its sample rate."""
    mantissa, exponent = math.frexp(value)          # value = mantissa * 2**exponent, 0.5 <= m < 1
    return struct.pack(">HQ", 16383 + exponent - 1, int(mantissa * (1 << 64)))


def wav_bytes(chans):
    data = to_24bit(chans, False)
    nch = len(chans)
    fmt = struct.pack("<HHIIHH", 1, nch, SR, SR * nch * 3, nch * 3, 24)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def aiff_bytes(chans):
    data = to_24bit(chans, True)
    comm = struct.pack(">hIh", len(chans), len(chans[0]), 24) + extended80(SR)
    ssnd = struct.pack(">II", 0, 0) + data
    body = (b"AIFF" + b"COMM" + struct.pack(">I", len(comm)) + comm
            + b"SSND" + struct.pack(">I", len(ssnd)) + ssnd)
    return b"FORM" + struct.pack(">I", len(body)) + body


def db(v):
    return 20.0 * math.log10(v) if v > 0.0 else float("-inf")


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        sys.stderr.write(__doc__)
        return 2
    out_dir = args[0]
    table = "--table" in argv

    if table:
        print("%-34s %-6s %8s %9s %9s" % ("sound", "chans", "length", "peak", "RMS"))
    for folder, name, ext, make in LIBRARY:
        made = make()
        chans, fade = made if isinstance(made, tuple) else (made, 0.0)
        chans = finish(chans, fade)
        path = os.path.join(out_dir, folder, name + "." + ext)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = wav_bytes(chans) if ext == "wav" else aiff_bytes(chans)
        with open(path + ".part", "wb") as f:
            f.write(data)
        os.replace(path + ".part", path)
        if table:
            n = len(chans[0])
            rms = math.sqrt(sum(v * v for y in chans for v in y) / (n * len(chans)))
            peak = max(abs(v) for y in chans for v in y)
            print("%-34s %-6s %7.3fs %6.2f dB %6.2f dB" % (folder + "/" + name + "." + ext,
                  "stereo" if len(chans) == 2 else "mono", n / SR, db(peak), db(rms)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
