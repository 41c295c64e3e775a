#pragma once
// Text and JSON forms of a simulation result.
#include <string>

#include "CatSimOptions.h"
#include "CatSimulation.h"

namespace Spatium::CatSim {

std::string ReportText(const Options& options, const SimulationResult& result);
std::string ReportJson(const Options& options, const SimulationResult& result);

}  // namespace Spatium::CatSim
