#include "app/program.h"

int main(int argc, char** argv) { return kv::app::RunProgram(argc, argv); }
