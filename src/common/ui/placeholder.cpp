// Keeps the forms library non-empty while no subsystem has forms of its own.
