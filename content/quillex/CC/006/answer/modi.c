/*
 * Reverses a string in place by swapping from both ends inwards; in "abcdefg" three pairs swap and
 * the middle d stays put.
 */
#include <stdio.h>
#include <string.h>

void fun(char *s)
{
    int i, j;
    char t;
    i = 0;
/**********found**********/
    j = strlen(s) - 1;
/**********found**********/
    while (i < j)
    {
        t = s[i];
        s[i] = s[j];
        s[j] = t;
        i++;
        j--;
    }
}

int main(void)
{
    char s1[80] = "abcdefg";
    char s2[80] = "Programming";
    fun(s1);
    fun(s2);
    printf("%s\n%s\n", s1, s2);
    return 0;
}
