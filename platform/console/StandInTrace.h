#pragma once
// When the environment variable ZK_STANDIN_TRACE is set, the stand-ins report the console calls that
// mark the program's life (start-up, shutdown, the ways it ends) on standard error, one per line as
// "[console] <call>", so that a test can check their order from outside the process.
void OSStandInTrace(char const* call);
