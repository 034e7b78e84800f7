// The headless host: virtual time, scripted input, snapshots, text dumps and a trace.
#pragma once
