#pragma once

// A loopback port where nothing listens (free when this returns): a server that is down.
int unusedLoopbackPort();
