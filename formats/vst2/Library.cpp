// A plug-in library is its build's core linked whole; its only export is main.
