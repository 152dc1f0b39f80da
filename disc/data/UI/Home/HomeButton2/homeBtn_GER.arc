HOME menu layout archive (_GER): a placeholder of the menu stand-in, handed to it but not read.
