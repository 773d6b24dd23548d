#!/usr/bin/perl
# The room each text of a PO file has on the screen, checked with the file
# and line of every text that does not fit (see po/README):
#   tools/po-fit.pl FILE.po...
# A help page: at most 6 lines of at most 70 characters, its last line and
# the "<ENTER>" label together at most 68; a number word at most 20; the
# status bar's hint 18, its notice 42; the closing line 19; the label 12;
# the closing picture's word 12.
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));

my %most = ("F1=Help" => 18, "F1=help" => 18, "Free learning game" => 42, "Any key to stop" => 19,
            "<ENTER>" => 12);
my $bad = 0;
for my $file (@ARGV) {
  open(my $in, '<', $file) or die "po-fit: cannot read $file\n";
  my (@entries, %entry, $reading);
  my $line = 0;
  while (my $text = <$in>) {
    ++$line;
    chomp $text;
    if ($text =~ /^(msgctxt|msgid|msgstr) "(.*)"$/) {
      push @entries, {%entry} if $1 eq 'msgctxt' || ($1 eq 'msgid' && !exists $entry{msgctxt});
      %entry = () if $1 eq 'msgctxt' || ($1 eq 'msgid' && !exists $entry{msgctxt});
      $reading = $1;
      $entry{$reading} = $2;
      $entry{line} = $line if $reading eq 'msgstr';
    } elsif ($text =~ /^"(.*)"$/ && defined $reading) {
      $entry{$reading} .= $1;
    } else {
      undef $reading;
      if (exists $entry{msgid} && $text !~ /^#/) { push @entries, {%entry}; %entry = (); }
    }
  }
  push @entries, {%entry} if exists $entry{msgid};
  my $label = "<ENTER>";
  for my $e (@entries) {
    next unless defined $e->{msgstr} && $e->{msgstr} ne '';
    s/\\n/\n/g, s/\\"/"/g, s/\\\\/\\/g for $e->{msgid}, $e->{msgstr};
    $label = $e->{msgstr} if $e->{msgid} eq '<ENTER>' && !$e->{msgctxt};
  }
  for my $e (@entries) {
    next unless defined $e->{msgstr} && $e->{msgstr} ne '';
    my ($context, $id, $str) = ($e->{msgctxt} // '', $e->{msgid}, $e->{msgstr});
    my $where = "$file:$e->{line}";
    my $say = sub { print "$where: $_[0]\n"; $bad = 1; };
    if ($context eq 'help page') {
      my @lines = split /\n/, $str, -1;
      $say->(scalar(@lines) . " lines, more than 6") if @lines > 6;
      for my $l (@lines) { $say->("a line of " . length($l) . " characters, more than 70: $l") if length($l) > 70; }
      $say->("the last line and the label take " . (length($lines[-1]) + length($label)) . " characters, more than 68")
        if length($lines[-1]) + length($label) > 68;
    } elsif ($context eq 'number word') {
      $say->("the word has " . length($str) . " characters, more than 20: $str") if length($str) > 20;
    } elsif ($context eq 'closing picture') {
      $say->("the word has " . length($str) . " characters, more than 12: $str") if length($str) > 12;
    } elsif ($context eq '' && exists $most{$id}) {
      $say->("\"$str\" has " . length($str) . " characters, more than $most{$id}") if length($str) > $most{$id};
    }
  }
}
exit $bad;
