#pragma once

// Sets how this process's allocator serves large blocks; called first thing,
// before any page's text is held.
void tuneAllocator();
