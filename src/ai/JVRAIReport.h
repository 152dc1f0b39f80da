#pragma once

class ISALReportWriter;
class ZKEntityHandle;

// One "AI <animal>: <what>" line for the animal's report; nothing without a writer.
void jvrReportAI(ISALReportWriter* reports, ZKEntityHandle const& animal, char const* what);
