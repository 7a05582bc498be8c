// Picture memory in the browser: all of it from the heap. WebAssembly has one linear memory and no pages
// to map or advise, so the desktop's huge-page mappings have nothing to gain here.
#include "platform/picture_memory.h"

void* AllocatePictureMemory(size_t bytes) { return ::operator new(bytes); }

void FreePictureMemory(void* block, size_t) { ::operator delete(block); }
