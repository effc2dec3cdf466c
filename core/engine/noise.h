#pragma once

// The noise lattice and the three functions that read it.

#include <cstddef>
#include <cstdint>

#include "core/engine/vector.h"

// 31 x 31 x 31 bytes; cell (u, v, w) is byte 961 u + 31 v + w.
constexpr std::size_t LATTICE_SIZE = 29791;

// The lattice is the one piece of global state of the engine: every texture of every scene
// reads the same fixed table, filled once at start-up and only read afterwards (so any number
// of threads may read it). It lives in the engine's static table unless the program hands the
// engine a block of its own with SetLatticeBlock.
std::uint8_t* NoiseLattice();

// Makes the engine use the given LATTICE_SIZE-byte block (owned by the caller, which must
// keep it until it sets another or null); null returns to the engine's static table.
void SetLatticeBlock(std::uint8_t* block);

// Fills the lattice with the first 29,791 outputs of the generator
// s = s * 214013 + 2531011 (s starting at 1), output (s >> 16) & 0x7FFF, each modulo 256.
void FillLattice();

std::uint8_t LatticeValue(std::uint8_t u, std::uint8_t v, std::uint8_t w);

double Noise(VECTOR p);                     // in [0, 1]
double Turbulence(VECTOR p, double depth);  // at least 0, below 2; 0 for depth <= 1
VECTOR DNoise(VECTOR p);                    // each component in [-1, 1]
