// Every heap allocation a benchmark program makes, counted by its own
// operator new (bench/HeapCount.cpp), to show that an idle frame makes none.
#pragma once

extern long heap_allocations;
