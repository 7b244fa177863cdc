// The number of logs this process has made (logTruncate): a report that is
// written once per log compares it.
#pragma once

unsigned logGeneration();
