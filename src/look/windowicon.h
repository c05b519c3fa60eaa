#pragma once

// Gives the program's windows the Quellart icon, in title bars and task switchers.
void setQuellartWindowIcon();
