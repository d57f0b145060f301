#pragma once

// The prefix of a trace line: "yyyy-MMM-dd hh:mm:ss.zzz: Class::function", cut to 127
// characters. The text lives in a buffer of the calling thread that the next call
// overwrites, so callers copy it at once.
const char *traceTag(const char *className, const char *functionName);

// The last system error (errno) as "System error <number> (<text>)", in a buffer of the
// calling thread that the next call overwrites.
const char *systemErrorText();
