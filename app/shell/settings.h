#pragma once
// The settings file VEL501.cfg: the window scale and one record per issue.
namespace velmora {

struct State;

void readSettings(State& s);
void writeSettings(State& s);

}  // namespace velmora
