#pragma once
// The process-wide lock that keeps calculations from overlapping: a calculation thread holds it
// while it writes the position into the hand-over stream, calls the library and reads it back.
// Created at start-up before any window, freed after the message loop.

#include <mutex>

void CreateCalculationLock();
void FreeCalculationLock();
// Only between CreateCalculationLock and FreeCalculationLock.
std::mutex& CalculationLock();
bool HasCalculationLock();
