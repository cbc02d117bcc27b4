/*
 * Sets TripActive from a record's travel phase: above 0 means running.
 */
#include "mainwindow/live_trip_tracking.h"

void trackTrip(Switches& sw, int phase) { sw.TripActive = phase > 0; }
