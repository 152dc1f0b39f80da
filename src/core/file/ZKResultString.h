#pragma once

// The text of an engine result code; only its low 16 bits count.
char const* getResultString(unsigned int result);
