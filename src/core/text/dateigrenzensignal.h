#pragma once

// A write beyond the file-size limit (ulimit -f) ends the process with
// SIGXFSZ by default, without a word. Ignored, the write fails instead
// (EFBIG) and is reported like any other write error; the temporary file
// protects the old one either way. Called once at the start of each program.
void dateigrenzeAlsSchreibfehler();
