#pragma once
// Floats in log lines and texts read as the platform's default text form: the
// shortest decimal that reads back as the same float ("1.5", "0.5925926", "60").
#include <string>

std::string floatText(float v);
