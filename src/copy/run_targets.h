#pragma once

#include "destination_looks.h"
#include "run_claims.h"

/// What the judge of a run and its executor share about the targets: how each is kept and
/// which folder it goes into, and which the run has put a copy at.
struct RunTargets
{
    explicit RunTargets(DiskView& disk) : looks(disk) {}

    DestinationLooks looks;
    RunClaims claims;
};
