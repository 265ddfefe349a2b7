#pragma once

// The search solves hundreds of small LPs, and CLP allocates its work
// areas and factorization at the start of each solve and frees them at
// the end. With glibc's defaults each free hands the top of the heap back
// to the kernel and the next solve faults those pages in again: a third of
// the time on lists of a hundred pieces. A program that plans calls this
// once, before its first solve, so the heap keeps that room instead. It
// changes no result, only how memory is handed back; elsewhere than glibc
// it does nothing.
void keepHeapRoomForSolves();
