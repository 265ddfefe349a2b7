#include "App.h"

int main() { return App::run(); }
