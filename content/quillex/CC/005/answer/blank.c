/*
 * Counts upper-case letters, lower-case letters and digits in one pass and returns the totals
 * through pointers.
 */
#include <stdio.h>

void fun(char *s, int *upper, int *lower, int *digit)
{
    *upper = *lower = *digit = 0;
/**********found**********/
    while (*s != '\0')
    {
        if (*s >= 'A' && *s <= 'Z')
            (*upper)++;
        else if (*s >= 'a' && *s <= 'z')
            (*lower)++;
/**********found**********/
        else if (*s >= '0' && *s <= '9')
            (*digit)++;
/**********found**********/
        s++;
    }
}

int main(void)
{
    char s[] = "Room 302, Building B7, Tel 8866-1234";
    /* Left unset because fun zeroes all three before it counts. */
    int u, l, d;
    fun(s, &u, &l, &d);
    printf("upper=%d lower=%d digit=%d\n", u, l, d);
    return 0;
}
