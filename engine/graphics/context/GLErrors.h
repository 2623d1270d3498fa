#pragma once
// Pending GL errors, for start-up steps that judge their own GL calls by glGetError.

// Pops every pending error, so that a check after the next calls judges those calls alone.
// Bounded: without a context glGetError may keep reporting an error.
void ClearGLErrors();
// True when an error is pending; clears every pending one.
bool TakeGLError();
